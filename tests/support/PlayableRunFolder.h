// The run folder with the model wired and the packets of play registered: a test that starts,
// plays, saves and loads whole games. Warnings of play are not checked; asserts still are.
#pragma once

#include "data-check/RunFolder.h"
#include "foundation/Report.h"
#include "game/AppState.h"
#include "game/PacketStream.h"
#include "wiring/WireModel.h"

class PlayableRunFolderTest : public RunFolderTest {
protected:
    void SetUp() override {
        RunFolderTest::SetUp();
        WireModel();
        InitPacketModule();
        SetWarningReportsEnabled(false);
    }
    void TearDown() override {
        EndGame();
        SetWarningReportsEnabled(true);
        RunFolderTest::TearDown();
    }
};
