// The board and the save: a completed buy or sale in the merge phase is on
// disk once the save writer has flushed, so a process killed right after it
// loses nothing (a forked child buys or sells with the real writer thread
// running, then is killed with SIGKILL; the parent reopens the save).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "game/board/MergeBoardDI.h"
#include "game/money/MoneyDI.h"
#include "reactive/MorvaneRx.h"
#include "savegame/storage/StorageServiceProvider.h"
#include "tests/game/BoardFixture.h"

namespace {

using CharacterSystem::CharacterType;
using DataSystem::MergeBoardData::CellInfo;
using DataSystem::MergeBoardData::MergeBoardDI;
using DataSystem::Money::MoneyDI;

class BoardKillTest : public gametest::BoardTest {
protected:
    enum class Act { Buy, Sell };

    // The child: a fresh session on the same save with the writer thread on,
    // one act in the merge phase, then a bounded wait for the writer's flush
    // before it reports and waits to be killed.
    [[noreturn]] void RunChild(Act act, int reportFd) {
        platform::Log::SetStandardErrorEnabled(false);
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        Morvane::SaveGameSystem::StorageServiceProvider::SetWriterThreadEnabled(true);
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::SaveGame::Login();
        MakeBoard(4);
        level->gameState = LevelSystem::GameState::Merge;
        level->SetEnableMerge(true);
        if (act == Act::Buy) {
            // What the buy button does: the debit, then the character onto the board.
            MoneyDI::MinusMoney("coin", platform::Decimal(100), "in_game", "buy_character");
            if (!merge->AddCharacterToBoard(CharacterType::Range, 0)) ::_exit(4);
        } else {
            engine->Instantiate(engine->resources().Load<platform::SceneObject>("Prefab/Sell UI"));
            Touch(true, Screen(cell(1)->transform()->position()));
            Touch(true, {540, 260});
            Touch(false, {540, 260});
            if (!cell(1)->IsEmpty()) ::_exit(5);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        char done = 'd';
        if (::write(reportFd, &done, 1) != 1) ::_exit(3);
        for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }

    void KillAfter(Act act) {
        // One process at a time holds the save folder: the parent lets go first.
        Morvane::RxSystem::MorvaneRx::onApplicationPause.Emit(true);
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            RunChild(act, fds[1]);
        }
        ::close(fds[1]);
        char done = 0;
        EXPECT_EQ(::read(fds[0], &done, 1), 1) << "the child did not finish its act";
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        ::close(fds[0]);
        Morvane::SaveGameSystem::SaveGame::ResetForTesting();
        Morvane::SaveGameSystem::SaveGame::SetPersistentDataPath(data.str());
        Morvane::SaveGameSystem::SaveGame::Login();
    }
};

TEST_F(BoardKillTest, AKillRightAfterABuyKeepsTheCharacterWhoseCoinsWereTaken) {
    MoneyDI::Coin().Amount(platform::Decimal(1000));
    Reopen();
    KillAfter(Act::Buy);
    EXPECT_EQ(MoneyDI::Coin().Amount(), platform::Decimal(900));
    EXPECT_EQ(MergeBoardDI::GetCellInfo(0), CellInfo(CharacterType::Range, 0));
}

TEST_F(BoardKillTest, AKillRightAfterASaleNeverBringsTheSoldCharacterBack) {
    MergeBoardDI::SaveCellInfo(1, {CharacterType::Melee, 2});
    Reopen();
    KillAfter(Act::Sell);
    EXPECT_GT(MoneyDI::Coin().Amount(), platform::Decimal(0));
    EXPECT_EQ(MergeBoardDI::GetCellInfo(1), CellInfo());
}

}  // namespace
