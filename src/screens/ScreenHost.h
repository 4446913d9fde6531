// What the screens, the dialogs and the set-up screens ask of the application that runs them,
// declared here and implemented above (OrvApp): the screen on show and the next one, the one
// dialog over it by kind, the message bar, the application's commands, saved games, the display's
// scaling and the species a design starts from. A screen opens a dialog or another screen by its
// kind or id; the application's tables make it, so no screen names a class above its floor.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/ScreenId.h"
#include "screens/DialogKind.h"

class MessageBar;
class Racetmpl;
class ViewCmnder;

class ScreenHost {
public:
    static constexpr const char* kIntroMovie = "Movie\\Orv2.Smk";
    static constexpr const char* kAppTitle = "Orv Velnora 2.0";

    ScreenHost(const ScreenHost&) = delete;
    ScreenHost& operator=(const ScreenHost&) = delete;

    // The running application; null without one.
    static ScreenHost* Get() { return host_; }

    // The screen of the id; the same id returns the open screen untouched. A screen that cannot
    // be made leaves no screen open. record keeps the left game screen for going back.
    virtual ViewCmnder* SetScreen(ScreenId id, bool record) = 0;
    virtual ViewCmnder* GetScreen() const = 0;
    virtual ScreenId GetScreenId() const = 0;
    // Whether the screen is built (not the placeholder).
    virtual bool IsScreenBuilt(ScreenId id) const = 0;
    virtual void ShowStartScreen() = 0;

    // The dialog of the kind over the current screen; an open dialog is closed first. Null when
    // none opens.
    virtual ViewCmnder* OpenDialog(DialogKind kind) = 0;
    virtual void CloseDialog() = 0;
    virtual ViewCmnder* GetDialog() const = 0;
    virtual DialogKind GetDialogKind() const = 0;

    virtual MessageBar* GetMessageBar() const = 0;
    // Tells the player what happened, in the game's own window (the message bar of a game screen,
    // else a notice over the screen on show): a desktop box may never open.
    virtual void Tell(const std::string& text) = 0;
    // The application's commands of ui/Command.h (quitting, ending the game).
    virtual bool ObeyCommand(int16_t command, int32_t parameter) = 0;

    // A refused save or load tells its reason and changes nothing. True once it is done; a load
    // that first asks the player is not done yet.
    virtual bool SaveGame(std::string_view name) = 0;
    virtual bool LoadGame(std::string_view name) = 0;

    virtual void SetSmoothScaling(bool smooth) = 0;
    virtual bool IsSmoothScaling() const = 0;

    // The species the species design screen starts from.
    virtual void SetRaceTemplate(const Racetmpl& race) = 0;
    virtual Racetmpl* GetRaceTemplate() const = 0;
    // The species a set-up packet chose, if any.
    virtual Racetmpl* GetPacketRaceTemplate() const = 0;

protected:
    // The one running application becomes the host while it lives.
    ScreenHost();
    virtual ~ScreenHost();

private:
    inline static ScreenHost* host_ = nullptr;
};
