// program_fixture.h -- a program folder made in code and a fixture that starts the program
// headless through DoInit, catching the process exit.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

// Thrown by the exit hook in place of ending the process.
struct ProgramExit {
    int code;
};

// The 30 interface shape members start-up loads.
extern const char* const kInterfaceMembers[30];

// An archive image with the interface members (each a few placeholder bytes), except skip.
std::vector<u8> MakeStartupArchive(const char* skip = nullptr);

class ProgramTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes ZRDAT.dat and an empty ZRequip.eqp into the program folder.
    void PutGoodProgramFolder();
    // DoInit; a process exit inside it comes back as its code in *exitCode (else -1).
    u8 RunDoInit(int* exitCode);
    // Runs fn; returns the exit code it ended the process with, or -1 when it returned.
    template <typename Fn> int ExitCodeOf(Fn fn)
    {
        try {
            fn();
        } catch (const ProgramExit& exit) {
            return exit.code;
        }
        return -1;
    }

    TempFolder mFolder;
};
