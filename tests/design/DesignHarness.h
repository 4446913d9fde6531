// The screens of this folder over the harness: a control of the screen on show by id, a click in
// its middle, the packets handed to a network game (read back as the dialogs' tests read them),
// and for the species screens a species file and choices that start and end empty.
#pragma once

#include <filesystem>

#include "game/RaceChoices.h"
#include "game/SpeciesFile.h"
#include "screens/DialogHarness.h"

class DesignHarness : public DialogHarness {
protected:
    void TearDown() override {
        link_.reset();
        DialogHarness::TearDown();
    }
    template <class T>
    T& Get(int32_t id) {
        T* control = dynamic_cast<T*>(ScreenWindow()->FindById(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    void ClickOn(int32_t id) {
        const Rect frame = Get<Pane>(id).GetFrameRect();
        Click(frame.GetCenterX(), frame.GetCenterY());
    }
};

class SpeciesHarness : public DesignHarness {
protected:
    void SetUp() override {
        DesignHarness::SetUp();
        Forget();
    }
    void TearDown() override {
        Forget();
        DesignHarness::TearDown();
    }

private:
    static void Forget() {
        std::filesystem::remove(SpeciesFile::kFileName);
        RaceChoices::Clear();
    }
};
