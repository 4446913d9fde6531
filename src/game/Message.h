// One line of news for the local player, stamped with the game date; the message bar keeps it
// and a click on it opens the screen it is about.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/StringC.h"
#include "game/ScreenId.h"

class StringListId;

class Message {
public:
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;
    virtual ~Message() = default;

    // What a click on the message does.
    virtual void GoTo() {}

    // The text; a kind that defers it composes it here, the first time it is read.
    const StringC& GetText() const;
    ScreenId GetScreen() const { return screen_; }

    // Hands the message to the message bar of the local player's screens.
    static void Post(std::unique_ptr<Message> message);

    // 'STR#' list of the message texts.
    static const StringListId kTextList;
    // Entries 0 to 15 of it are the pieces of the messages and their answers.
    static constexpr int32_t kTextEntries = 16;

protected:
    Message() = default;

    StringC& Text() { return text_; }
    // Defers the text to its first reading: the kind's ComposeText then looks the string data up,
    // so posting the message from the game's step reads no display text.
    void DeferText() { deferred_ = true; }
    virtual void ComposeText(StringC& /*text*/) const {}
    void SetScreen(ScreenId screen) { screen_ = screen; }
    // Opens the message's screen, remembering the one on show.
    void OpenScreen() const;

    // The text begins with the game date and entry 0 of the message texts.
    void StartDated();
    void AppendEntry(int32_t entry);
    // Entry 0 of the technology's own text list; nothing when the technology or its texts are
    // missing.
    void AppendTechName(int32_t tech);
    // The name of the star of the sector that holds the object; nothing when it is gone.
    void AppendStarNameOf(int32_t objectId);
    // Makes the object's sector current and selects the object, when it still exists.
    static void SelectObject(int32_t objectId);

private:
    mutable StringC text_;
    mutable bool deferred_ = false;
    ScreenId screen_ = ScreenId::None;
    int32_t reserved_ = 0;
};
