// A running toolkit over the null platform for the controls' tests: the run folder's pictures and
// strings, the look's fonts, the main offscreen, a silent sound output that records what plays,
// a scripted pointer and clock, and a window compiled from layout text shown as the screen.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/BuildException.h"
#include "foundation/ClassRegistry.h"
#include "foundation/MemoryStream.h"
#include "foundation/Report.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "platform/null/NullEventQueue.h"
#include "shell/Appl.h"
#include "draw/DrawPort.h"
#include "draw/Offscreen.h"
#include "draw/OrvCursor.h"
#include "shell/InputDispatcher.h"
#include "shell/MouseIdler.h"
#include "draw/OrvLook.h"
#include "support/ToolkitFixture.h"
#include "ui/Clipboard.h"
#include "ui/Cmnder.h"
#include "ui/KeyEvent.h"
#include "ui/LayoutCompiler.h"
#include "ui/ViewCmnder.h"
#include "ui/Window.h"

// The application of the tests: its screen is the window under test.
class ControlTestApp : public Appl {
public:
    ViewCmnder* GetScreen() const override { return screen_.get(); }
    // Commands that came up the chain to the application.
    bool ObeyCommand(int16_t command, int32_t parameter) override {
        commands.push_back(command);
        return Appl::ObeyCommand(command, parameter);
    }
    std::vector<int16_t> commands;
    void SetScreen(std::unique_ptr<ViewCmnder> screen) { screen_ = std::move(screen); }

private:
    std::unique_ptr<ViewCmnder> screen_;
};

// Hears a control's events, reading what the data points at while it is delivered (the data of a
// control's event lives only as long as the broadcast).
class EventLog : public CommandListener {
public:
    enum class Data { None, Int, Byte };
    explicit EventLog(Data data = Data::None) : data_(data) {}

    struct Event {
        int32_t message;
        void* data;
        int32_t value;  // what the data pointed at; -1 without data
    };
    void OnCommand(int32_t message, void* data) override {
        int32_t value = -1;
        if (data != nullptr && data_ == Data::Int) value = *static_cast<int32_t*>(data);
        if (data != nullptr && data_ == Data::Byte) value = *static_cast<uint8_t*>(data);
        events.push_back({message, data, value});
    }
    std::vector<int32_t> Messages() const {
        std::vector<int32_t> messages;
        for (const Event& event : events) messages.push_back(event.message);
        return messages;
    }
    std::vector<std::pair<int32_t, int32_t>> Values() const {
        std::vector<std::pair<int32_t, int32_t>> values;
        for (const Event& event : events) values.emplace_back(event.message, event.value);
        return values;
    }
    std::vector<Event> events;

private:
    Data data_;
};

class ControlFixture : public ToolkitFixture {
protected:
    // Captions of the tests' layouts, added to the string file in memory.
    static constexpr int32_t kCaptions = 29900;
    static constexpr int32_t kPressSound = 13000;  // "Tone1in.wav"; its release sound "Tone1out.wav"

    void SetUp() override {
        ToolkitFixture::SetUp();
        if (HasFatalFailure()) return;
        AddCaptions();
        app_ = std::make_unique<ControlTestApp>();
        tracker_ = std::make_unique<MouseIdler>();
        Clipboard::Clear();
        ClearRecentReports();
    }

    void TearDown() override {
        app_->SetScreen(nullptr);
        tracker_.reset();
        app_.reset();
        Cmnder::SetTarget(nullptr);
        ToolkitFixture::TearDown();
    }

    void AddCaptions() {
        auto list = std::make_unique<Strlist>();
        for (const char* text : {"Accept", "Cancel", "Show the grid", "Treaty", "Research", "Click me", "Name",
                                 "Credits", "Planet", "Size", "Low", "Medium", "High", "Buttons", "Lists", "Values",
                                 "Fields and pictures", "Volume", "Proposed", "Accepted", "Fleets only"}) {
            list->AddString(StringC(text));
        }
        Strres::GetFile()->AddResource(std::move(list), kTagStringList, kCaptions);
    }

    // Compiles the layout, reads the window through the class registry and shows it as the screen.
    Window* Open(const std::string& layout) {
        LayoutCompiler::Compiled compiled;
        try {
            compiled = LayoutCompiler::CompileText(layout, "test.lay");
        } catch (const BuildException& e) {
            ADD_FAILURE() << e.GetMessage() << ": " << e.GetName();
            return nullptr;
        }
        MemoryStream in(compiled.record);
        std::unique_ptr<Persistent> object = ReadObject(in);
        auto* window = dynamic_cast<Window*>(object.get());
        EXPECT_NE(window, nullptr);
        if (window == nullptr) return nullptr;
        object.release();
        window->AddRef();
        window->Prepare(OrvLook::GetLookPalette(5), GetMainOffscreen());
        app_->SetScreen(std::make_unique<ViewCmnder>(window));
        window->Show(true);
        return window;
    }

    template <class Control>
    Control* Find(int32_t id) {
        Window* window = app_->GetScreenWindow();
        return window != nullptr ? dynamic_cast<Control*>(window->FindById(id)) : nullptr;
    }

    // The mouse as the player moves it: the pointer goes there, then a press, a pass of the
    // tracker, or a release reaches the window through the input dispatcher.
    void Press(int32_t x, int32_t y, bool right = false, bool doubleClick = false) {
        events_->SetPointer(x, y);
        InputDispatcher::Dispatch(Mouse(platform::WindowEvent::Kind::MouseDown, x, y, right, doubleClick));
    }
    void Drag(int32_t x, int32_t y) {
        events_->SetPointer(x, y);
        tracker_->Tick();
    }
    void Release(int32_t x, int32_t y, bool right = false) {
        events_->SetPointer(x, y);
        InputDispatcher::Dispatch(Mouse(platform::WindowEvent::Kind::MouseUp, x, y, right));
    }
    void Click(int32_t x, int32_t y, bool right = false) {
        Press(x, y, right);
        Release(x, y, right);
    }
    // A pass of the main loop's hover tracking with the pointer there.
    void Hover(int32_t x, int32_t y) {
        events_->SetPointer(x, y);
        app_->TrackMouseOver();
    }
    void Key(int16_t code, uint32_t modifiers = 0) {
        Cmnder* target = Cmnder::GetTargetCommander();
        ASSERT_NE(target, nullptr);
        KeyEvent key;
        key.code = code;
        key.modifiers = modifiers;
        target->HandleKeyPress(key);
    }
    void Type(const std::string& text) {
        for (char c : text) Key(static_cast<int16_t>(static_cast<int8_t>(c)));
    }

    std::unique_ptr<ControlTestApp> app_;
    std::unique_ptr<MouseIdler> tracker_;
};
