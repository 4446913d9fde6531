// Pictures, sounds, cursor and strings of the controls.
#include "ui/ControlSupport.h"

#include "foundation/Gxpict.h"
#include "foundation/ImageFiles.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResHandle.h"
#include "foundation/StringC.h"
#include "foundation/StringListId.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Strutil.h"
#include "foundation/TextSpan.h"
#include "ui/ToolkitHost.h"
#include "draw/DrawPort.h"
#include "draw/OrvCursor.h"
#include "draw/OrvLook.h"
#include "draw/SoundManager.h"

namespace controls {

// Gives the controls their pictures, sounds, cursor, strings and fonts by number, with a plain
// result such as null, false, -1 or an empty string when the thing is not there. FindPicture
// serves both DrawPicture and PictureSize, which add the report under the caller's file and line.
// The cursor functions go through the ToolkitHost on each call and keep nothing themselves.
Gxpict* FindPicture(int32_t id, int fileKind) {
    if (id <= 0) return nullptr;
    ResFile* file = GetResFile(fileKind);
    return file != nullptr ? dynamic_cast<Gxpict*>(file->GetPicture(id)) : nullptr;
}

bool DrawPicture(DrawPort& port, int32_t id, int32_t x, int32_t y, const char* file, int line, int fileKind) {
    Gxpict* picture = FindPicture(id, fileKind);
    if (picture == nullptr) {
        ReportAssertion(file, line);
        return false;
    }
    // Holds the picture for as long as the drawing needs it; the handle lets go on return.
    ResHandle hold(picture);
    port.DrawPicture(*picture, x, y);
    return true;
}

bool PictureSize(int32_t id, int32_t& width, int32_t& height, const char* file, int line) {
    Gxpict* picture = FindPicture(id);
    if (picture == nullptr) {
        ReportAssertion(file, line);
        return false;
    }
    width = picture->GetWidth();
    height = picture->GetHeight();
    return true;
}

void PlaySound(int32_t soundId, int32_t offset) {
    // The leading :: is needed: without it the name would find this very function, with false
    // taken as the offset, and recurse. The id is tested before the offset is added, or a silent
    // control would play sound 100 on release.
    if (soundId != 0) ::PlaySound(soundId + offset, false);
}

int32_t GetCursor() {
    ToolkitHost* app = ToolkitHost::Get();
    OrvCursor* cursor = app != nullptr ? app->GetCursor() : nullptr;
    // Darklist relies on the negative value: after a drag it restores a cursor only if the number
    // it saved is 0 or more.
    return cursor != nullptr ? cursor->GetCursorId() : -1;
}

void SetCursor(int32_t id) {
    ToolkitHost* app = ToolkitHost::Get();
    OrvCursor* cursor = app != nullptr ? app->GetCursor() : nullptr;
    if (cursor != nullptr) cursor->SetCursor(id);
}

StringC ListString(const StringListId& list, int32_t index) {
    if (!IsWithinDeclaration(list, index)) return StringC();
    return ListStringNamedByData(list.GetId(), index);
}

StringC ListStringNamedByData(int32_t listId, int32_t index) {
    if (!IsDeclaredEntry(listId, index)) return StringC();
    Strlist* list = GetStringList(listId);
    ResHandle hold(list);
    TextSpan span;
    if (!list->GetString(span, index)) return StringC();
    return StringC(span);
}

Gxfont* Font(int slot, const char* file, int line) {
    Gxfont* font = OrvLook::GetFont(slot);
    if (font == nullptr) ReportAssertion(file, line);
    return font;
}

}  // namespace controls
