// The start every test of windows and screens shares: the run folder's data (its pictures and
// strings) in a working folder of this run's own (support/GameFolder.h), the class and pane
// registries, the null display with the main offscreen, a scripted pointer and clock, a silent
// sound output that counts what plays, and the look's fonts.
// A fixture adds its application in its own SetUp after this one and takes it down before.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "foundation/ClassRegistry.h"
#include "foundation/MemAlloc.h"
#include "foundation/ResourceFiles.h"
#include "game/RegisterClassFactories.h"
#include "platform/AudioDevice.h"
#include "platform/EventSource.h"
#include "platform/null/NullAudioDevice.h"
#include "platform/null/NullEventQueue.h"
#include "platform/null/NullPresenter.h"
#include "platform/null/NullServices.h"
#include "draw/Display.h"
#include "draw/Offscreen.h"
#include "draw/OrvLook.h"
#include "draw/SoundFiles.h"
#include "draw/SoundManager.h"
#include "support/GameFolder.h"
#include "ui/PaneClass.h"
#include "shell/RegisterScreenPaneClasses.h"
#include "ui/RegisterPaneClasses.h"
#include "wiring/WireModel.h"

class ToolkitFixture : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(GameFolder());
        ResetClassRegistry();
        ResetPaneClasses();
        RegisterClassFactories();
        WireModel();
        RegisterPaneClasses();
        RegisterScreenPaneClasses();
        ResetMemoryPools();
        ASSERT_TRUE(StartDisplay(std::make_unique<platform::NullPresenter>()));
        ASSERT_TRUE(InitMainOffscreen());
        auto events = std::make_unique<platform::NullEventQueue>();
        events_ = events.get();
        oldEvents_ = platform::InstallEvents(std::move(events));
        clock_ = platform::InstalledNullServices();
        ASSERT_NE(clock_, nullptr);
        clock_->SetMilliseconds(1000);
        auto audio = std::make_unique<platform::NullAudioDevice>();
        audio_ = audio.get();
        for (const SoundFile& file : SoundFiles()) audio_->AddFile(std::string(file.folder) + file.file, 100);
        oldAudio_ = platform::InstallAudio(std::move(audio));
        ResetSoundManager();
        StartSound(false);
        resources_ = std::make_unique<ResourceFiles>();
        look_ = std::make_unique<OrvLook>();
        ASSERT_TRUE(OrvLook::CreateFonts());
    }

    void TearDown() override {
        OrvLook::DeleteFonts();
        look_.reset();
        resources_.reset();
        ResetSoundManager();
        platform::InstallAudio(std::move(oldAudio_));
        platform::InstallEvents(std::move(oldEvents_));
        ReleaseDisplay();
        ResetPaneClasses();
        ResetClassRegistry();
        std::filesystem::current_path(old_);
    }

    static platform::WindowEvent Mouse(platform::WindowEvent::Kind kind, int32_t x, int32_t y, bool right = false,
                                       bool doubleClick = false) {
        platform::WindowEvent event;
        event.kind = kind;
        event.x = x;
        event.y = y;
        event.rightButton = right;
        event.doubleClick = doubleClick;
        return event;
    }

    // How many times a sound has started since the test began (nothing finishes playing).
    int Played(int32_t soundId) const {
        for (const SoundFile& file : SoundFiles()) {
            if (file.id == soundId) return audio_->PlayingCount(std::string(file.folder) + file.file);
        }
        return 0;
    }
    uint8_t Pixel(int32_t x, int32_t y) const { return GetMainOffscreen().GetPixel(x, y); }

    // The working folder the test started in, where its own files go.
    std::filesystem::path old_;
    platform::NullEventQueue* events_ = nullptr;
    std::unique_ptr<platform::EventSource> oldEvents_;
    platform::NullServices* clock_ = nullptr;
    platform::NullAudioDevice* audio_ = nullptr;
    std::unique_ptr<platform::AudioDevice> oldAudio_;
    std::unique_ptr<ResourceFiles> resources_;
    std::unique_ptr<OrvLook> look_;
};
