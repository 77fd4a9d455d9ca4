// Progress stores that the game finds broken or cannot use, seen from the
// game: the message on stderr and in the transcript names the file and the
// fault, the broken file is kept aside byte for byte, and the run goes on. The
// store's own tests (tests/store) cover each kind of file and folder; here the
// game is played on a few of them, and on a disk that is really full: a small
// tmpfs in a mount namespace of the test's own (skipped where the machine
// allows neither that nor a user namespace).

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <random>

#include "CrashSupport.h"
#include "platform/engine/Services.h"
#include "platform/store/OpenProgressStore.h"
#include "platform/store/SqliteStore.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Outcome;
using headless_tests::ReadFile;
using testsupport::RunTruckgame;
using testsupport::ScratchDir;
using headless_tests::WriteFile;
using testing::HasSubstr;

// The value is set and read back within one run, so this script passes on a store in memory as
// well as on one on disk. Only a second launch can show that the value was saved.
const std::string kWriteAndRead = "set Cash 5\nframes 1\nexpect key Cash == 5\n";

// The data folder is the caller's, so launches given the same one meet the same store.
// PlayInProcess differs here: it makes a new folder for each play.
Outcome Play(const fs::path& dataDir, const fs::path& script) {
  return RunTruckgame({"--headless", "--scenes", crash_tests::kScenes.string(), "--data-dir", dataDir.string(),
                       "--script", script.string()});
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

// --- broken stores, played on ------------------------------------------------------

struct BrokenStore {
  std::string name;
  // Must leave a progress.db that is not empty in `dataDir`, which exists by then. Helper files
  // belong in `scratch`, outside the game's data folder.
  std::function<void(const fs::path& dataDir, const fs::path& scratch)> make;
  // The text the report gives in parentheses after "could not be read".
  std::string fault;
};

// The seed is fixed, so every run of the test gets the same bytes and the same fault. Each char
// keeps the low eight bits of one draw.
std::string RandomBytes(size_t n) {
  std::mt19937 random(7);
  std::string bytes(n, '\0');
  for (char& c : bytes) c = char(random());
  return bytes;
}

TEST(HostileStore, ABrokenStoreIsNamedKeptAsideWholeAndTheGameGoesOn) {
  const std::vector<BrokenStore> cases = {
      {"random bytes", [](const fs::path& d, const fs::path&) { WriteFile(d / "progress.db", RandomBytes(5000)); },
       "file is not a database"},
      {"a store cut in half",
       [](const fs::path& d, const fs::path& scratch) {
         // Four hundred keys, "set Key0 0" to "set Key399 399", make the database long enough that
         // cutting it in half takes real content away.
         std::string writes;
         for (int i = 0; i < 400; ++i) writes += "set Key" + std::to_string(i) + " " + std::to_string(i) + "\n";
         WriteFile(scratch / "fill.play", writes);
         Play(d, scratch / "fill.play");
         // The front half stays, and with it SQLite's file header. The file is therefore still
         // recognised as a database and fails as malformed, unlike the random bytes.
         fs::resize_file(d / "progress.db", fs::file_size(d / "progress.db") / 2);
       },
       "database disk image is malformed"},
      {"another game's table",
       [](const fs::path& d, const fs::path&) {
         // A sound SQLite file with the wrong table. It is made through SQLite itself and closed
         // again before the game sees it, so that only the schema is at fault.
         sqlite3* db = nullptr;
         sqlite3_open((d / "progress.db").c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE scores (name TEXT, points REAL); INSERT INTO scores VALUES ('Cash', 1.5)",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
       },
       "another schema: it has no progress table"},
  };
  for (const BrokenStore& c : cases) {
    ScratchDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    c.make(data, dir.path());
    // Read before the game starts, because the run moves this content to another name and puts a
    // fresh store in its place.
    const std::string original = ReadFile(data / "progress.db");
    // With nothing in the original, the comparison with the kept file further down would prove
    // nothing.
    ASSERT_FALSE(original.empty()) << c.name;

    Outcome run = Play(data, dir.File("play.play", kWriteAndRead));
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.err;
    // The folder is new for each case, so the first free number for a kept file is 1.
    std::string report = "progress store: " + Quoted(data / "progress.db") + " could not be read (" + c.fault +
                         "); kept it as " + Quoted(data / "progress.db.broken-1") + " and started a fresh store";
    // The whole of stderr is compared, so a second message would fail the case too.
    EXPECT_EQ(run.err, report + "\n") << c.name;
    EXPECT_THAT(run.out, HasSubstr("] log " + report + "\n")) << c.name;
    // Compared inside EXPECT_TRUE so that a failure prints the case's name and not thousands of
    // binary bytes.
    EXPECT_TRUE(ReadFile(data / "progress.db.broken-1") == original) << c.name << ": the kept file is not the broken one";

    // This script only reads, so the 5 can come from nowhere but the fresh store on disk. The
    // empty stderr shows that the broken file is reported once and not at each launch.
    Outcome again = Play(data, dir.File("again.play", "expect key Cash == 5\n"));
    EXPECT_EQ(again.status, 0) << c.name << ": the fresh store did not keep the run's write\n" << again.err;
    EXPECT_EQ(again.err, "") << c.name;
  }
}

// --- what the player reads -----------------------------------------------------------

// The words the shipped game uses for a notice (its splash scene's settings).
std::string NoticeText(const std::string& setting) {
  auto splash = nlohmann::json::parse(ReadFile(fs::path(TRUCK_SCENE_DIR) / "splash.json"));
  for (auto& object : splash["objects"])
    for (auto& component : object.value("components", nlohmann::json::array()))
      if (component.value("type", "") == "ProgressNotice") return component.value(setting, "");
  return "";
}

// Played on the shipped scenes: the notice is on screen (a toast in the
// transcript, which a play script can wait for) once, soon after the start.
TEST(HostileStore, ThePlayerIsToldOnScreenWhatBecameOfTheirProgress) {
  struct Told {
    std::string name;
    std::function<void(const fs::path& dataDir)> make;
    std::string notice;
  };
  const std::vector<Told> cases = {
      {"a broken store", [](const fs::path& d) { WriteFile(d / "progress.db", RandomBytes(5000)); }, "startedAfresh"},
      {"a store that is a folder", [](const fs::path& d) { fs::create_directories(d / "progress.db"); }, "cannotSave"},
  };
  for (const Told& c : cases) {
    ScratchDir dir;
    fs::path data = dir.path() / "data";
    fs::create_directories(data);
    c.make(data);
    const std::string text = NoticeText(c.notice);
    ASSERT_FALSE(text.empty()) << c.notice << " has no words in the splash scene";
    fs::path script = dir.File("told.play", "until toast \"" + text + "\" timeout 3\nwait 5\n");
    Outcome run = RunTruckgame({"--headless", "--data-dir", data.string(), "--script", script.string()});
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.out;
    const std::string line = "] toast long \"" + text + "\"\n";
    size_t shown = 0;
    for (size_t at = run.out.find(line); at != std::string::npos; at = run.out.find(line, at + 1)) ++shown;
    EXPECT_EQ(shown, 1u) << c.name << "\n" << run.out;
  }
}

// --- a disk that is really full -------------------------------------------------------

struct SmallDisk {
  // False means the test is skipped for the reason in `why`. True with empty `findings` is a pass,
  // and true with text in it is a failure.
  bool available = false;
  std::string why;       // when not available
  std::string findings;  // what the body found wrong; empty when nothing
};

// The text goes out in a single write, as the kernel wants for the id maps under /proc, and a
// short write counts as failure. The file must exist already.
bool WriteText(const char* file, const std::string& text) {
  int fd = open(file, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool done = write(fd, text.data(), text.size()) == ssize_t(text.size());
  close(fd);
  return done;
}

// A mount namespace of this process's own: as root directly, else inside a
// user namespace in which this user is root.
std::string EnterMountNamespace() {
  if (unshare(CLONE_NEWNS) == 0) return "";
  // Both ids are read before unshare: inside a new user namespace with no map yet, the calls would
  // return the overflow id instead.
  uid_t uid = getuid();
  gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
  // The order matters: without privileges, the kernel accepts a gid_map only after setgroups is
  // denied. A map such as "0 1000 1" makes outside user 1000 root inside, for one id.
  if (!WriteText("/proc/self/setgroups", "deny") || !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
    return "could not map this user into the user namespace";
  return "";
}

// Runs `body` in a child process that sees a tmpfs of `kilobytes` at `disk`,
// so that the disk can truly fill up; the child's findings come back as text.
SmallDisk OnSmallDisk(const fs::path& disk, int kilobytes, const std::function<std::string()>& body) {
  // Made before the fork as the mount point. The tmpfs covers it in the child alone, so the parent
  // goes on seeing an empty folder.
  fs::create_directories(disk);
  int report[2];
  if (pipe(report) != 0) return {false, "pipe failed", ""};
  pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    std::string why = EnterMountNamespace();
    // Mounts may be shared between namespaces. Making the whole tree private first keeps the tmpfs
    // from spreading to the rest of the machine.
    if (why.empty() && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      why = std::string("mount --make-rprivate: ") + std::strerror(errno);
    std::string size = "size=" + std::to_string(kilobytes) + "k";
    if (why.empty() && mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
      why = std::string("mount tmpfs: ") + std::strerror(errno);
    // The first line tells the parent which case it has: "ran" is followed by the findings, "skip"
    // by the reason. The body runs only if every step before it worked.
    std::string message = why.empty() ? "ran\n" + body() : "skip\n" + why;
    ssize_t written = write(report[1], message.data(), message.size());
    // _exit leaves out the exit handlers and buffered output that the child copied from the test
    // program, which are the parent's to run and flush.
    _exit(written == ssize_t(message.size()) ? 0 : 1);
  }
  // While the parent holds a write end of its own, the read loop below would never see the end of
  // the pipe.
  close(report[1]);
  std::string message;
  char buffer[4096];
  // Reads to the end before waiting for the child. The other way round, a report larger than the
  // pipe's buffer would leave both processes waiting for each other.
  for (ssize_t n; (n = read(report[0], buffer, sizeof buffer)) > 0;) message.append(buffer, size_t(n));
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A child that crashed or could not send its whole report counts as available, so the test fails
  // here and is not passed over as skipped.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {true, "", "the child ended badly: " + message};
  if (message.starts_with("skip\n")) return {false, message.substr(5), ""};
  return {true, "", message.substr(4)};
}

// Fills the disk that `folder` is on with a file "filler"; Free removes it.
void Fill(const fs::path& folder) {
  // Call this only from a body run by OnSmallDisk, since the loop ends only when a write fails.
  // The folder must exist, or the file does not open and nothing is filled.
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  // The flush hands each block to the system at once, so a full disk ends the loop at the block
  // that found no room.
  while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
  }
}
void Free(const fs::path& folder) { fs::remove(folder / "filler"); }

// Collects what a body inside the child finds wrong.
class Findings {
 public:
  // Notes the fault and carries on. A gtest failure recorded in the child would stay in the
  // child's memory, so the findings travel to the parent as text.
  void Expect(bool holds, const std::string& what) {
    if (!holds) text_ += what + "\n";
  }
  std::string text() const { return text_; }

 private:
  std::string text_;
};

class FullDisk : public ::testing::Test {
 protected:
  fs::path disk() const { return scratch_.path() / "disk"; }
  // On the small disk, but not created here: each test decides whether the folder exists before
  // the disk fills.
  fs::path data() const { return disk() / "data"; }
  // Scripts lie beside the small disk, not on it, so a full disk cannot cut them short.
  fs::path script(const std::string& name, const std::string& text) const { return scratch_.File(name, text); }

  // GTEST_SKIP returns from this function only, so a test should do nothing after calling Run.
  void Run(const std::function<std::string()>& body) {
    SmallDisk run = OnSmallDisk(disk(), 256, body);
    if (!run.available) GTEST_SKIP() << "no small disk can be mounted here: " << run.why;
    EXPECT_EQ(run.findings, "");
  }

  ScratchDir scratch_;
};

TEST_F(FullDisk, AFreshDataFolderWaitsInMemoryAndIsSavedOnceThereIsRoom) {
  fs::path play = script("play.play", kWriteAndRead), read = script("read.play", "expect key Cash == 7\n");
  fs::path write = script("write.play", "set Cash 7\n");
  Run([&] {
    Findings f;
    Fill(disk());
    Outcome run = Play(data(), play);
    const std::string file = Quoted(data() / "progress.db");
    std::string report = "progress store: could not create " + file +
                         " (database or disk is full); progress is kept in memory until it can be saved, which is "
                         "tried again with every write";
    f.Expect(run.status == 0, "status " + std::to_string(run.status) + ": " + run.err);
    // Never room in the whole run: the write is counted at the store's close and, lost, at the exit.
    const std::string unsaved = "progress store: could not save 1 value to " + file;
    f.Expect(run.err == report + "\n" + unsaved + " before closing it (database or disk is full): \"Cash\"; saving is "
                            "tried again until the game ends\n" +
                            unsaved + " before the game ended (database or disk is full): \"Cash\"; it is lost\n",
             "stderr: " + run.err);
    f.Expect(run.out.find("] log " + report + "\n") != std::string::npos, "transcript: " + run.out);
    // Once there is room again, the store is made and works as if never written.
    Free(disk());
    Outcome wrote = Play(data(), write);
    Outcome reread = Play(data(), read);
    f.Expect(wrote.status == 0 && wrote.err.empty(), "after freeing space: " + wrote.err);
    f.Expect(reread.status == 0, "the write after freeing space was lost: " + reread.err);
    return f.text();
  });
}

// As a player met it: a first run on a full disk, whose disk gets room in
// the middle of play. Everything written before is saved with the next write.
TEST_F(FullDisk, AFreshDataFolderKeepsEveryWriteOfARunThatFindsRoomInTheMiddle) {
  const engine::StoreSaving savings[] = {engine::StoreSaving::InTheWrite, engine::StoreSaving::OnItsOwnThread};
  for (engine::StoreSaving saving : savings) {
    fs::path folder = disk() / ("data" + std::to_string(int(saving)));
    Run([&] {
      Findings f;
      engine::DebugLog log;
      Fill(disk());
      std::map<std::string, int32_t> written;
      {
        auto opening = engine::OpenProgressStore(folder, &log, engine::StoreSettings{{}, saving});
        f.Expect(opening.outcome == engine::StoreOpening::Outcome::WaitingForRoom, "did not wait for room");
        for (int i = 0; i < 16; ++i) opening.store->SetInt("Key" + std::to_string(i), written["Key" + std::to_string(i)] = i);
        opening.store->SetInt("Cash", written["Cash"] = 10000);
        f.Expect(!fs::exists(folder / "progress.db") || fs::file_size(folder / "progress.db") == 0,
                 "the store was made on a full disk");
        Free(disk());
        opening.store->SetInt("Sound", written["Sound"] = 1);
        auto& store = dynamic_cast<engine::SqliteStore&>(*opening.store);
        f.Expect(store.unsaved().empty(), "the values that waited were not saved with the next write");
        f.Expect(log.Contains("progress store: " + Quoted(folder / "progress.db") +
                              " takes writes again: the 17 values that waited are saved"),
                 "no line says the values are saved");
      }
      auto reopened = engine::OpenProgressStore(folder, nullptr);
      f.Expect(reopened.outcome == engine::StoreOpening::Outcome::Opened && reopened.report.empty(),
               "the store made once there was room did not reopen cleanly");
      for (auto& [key, value] : written)
        f.Expect(reopened.store->GetInt(key, -1) == value, key + " is missing after reopening");
      return f.text();
    });
  }
}

// Uses the store directly instead of launching the game, because the disk has to fill up and be
// freed between the writes of one open store.
TEST_F(FullDisk, WritesThatFindTheDiskFullStayInMemoryAndAreSavedOnceThereIsRoom) {
  Run([&] {
    Findings f;
    engine::DebugLog log;
    {
      auto opening = engine::OpenProgressStore(data(), &log);
      f.Expect(opening.outcome == engine::StoreOpening::Outcome::Opened, "did not open");
      // The cast throws if the opening fell back to another kind of store, for which the checks on
      // unsaved() would mean nothing.
      auto& store = dynamic_cast<engine::SqliteStore&>(*opening.store);
      // Saved while there is room, so the later 3000 has an older value on disk to replace.
      store.SetInt("Cash", 1000);
      Fill(disk());
      for (int i = 0; i < 50; ++i) store.SetInt("Level" + std::to_string(i), i);  // past what the log had room for
      store.SetInt("Cash", 3000);
      f.Expect(store.GetInt("Cash") == 3000 && store.GetInt("Level49") == 49, "the values were not kept in memory");
      size_t reports = 0;
      for (const std::string& line : log.lines())
        if (line.find("could not save") != std::string::npos) {
          ++reports;
          f.Expect(line.find(Quoted(data() / "progress.db")) != std::string::npos, "the report names no file: " + line);
          f.Expect(line.find("database or disk is full") != std::string::npos, "the report names no fault: " + line);
        }
      // Many writes fail in a row, yet the log gets one line for all of them.
      f.Expect(reports == 1, std::to_string(reports) + " reports of failed saves, not one");
      f.Expect(!store.unsaved().empty(), "nothing waits to be saved, though the disk is full");
      Free(disk());
      // An unrelated key: its write has to take the waiting values along with it.
      store.SetInt("Sound", 1);
      f.Expect(store.unsaved().empty(), "the unsaved values did not follow the next write");
    }
    // The first store is closed by the end of the block above, so what is read now comes from the
    // disk.
    auto reopened = engine::OpenProgressStore(data(), nullptr);
    f.Expect(reopened.outcome == engine::StoreOpening::Outcome::Opened && reopened.report.empty(),
             "the store did not reopen cleanly");
    // A Cash of 1000 here would mean that only the write from before the disk filled had survived.
    f.Expect(reopened.store->GetInt("Cash") == 3000 && reopened.store->GetInt("Level49") == 49 &&
                 reopened.store->GetInt("Sound") == 1,
             "a value written while the disk was full is missing after reopening");
    return f.text();
  });
}

TEST_F(FullDisk, ABrokenStoreIsStillKeptAsideWholeAndTheGameWaitsInMemory) {
  fs::path play = script("play.play", kWriteAndRead);
  const std::string broken = RandomBytes(3000);
  Run([&] {
    Findings f;
    fs::create_directories(data());
    WriteFile(data() / "progress.db", broken);
    Fill(disk());
    Outcome run = Play(data(), play);
    f.Expect(run.status == 0, "status " + std::to_string(run.status) + ": " + run.err);
    const std::string file = Quoted(data() / "progress.db");
    const std::string unsaved = "progress store: could not save 1 value to " + file;
    f.Expect(run.err == "progress store: " + file + " could not be read (file is not a database); kept it as " +
                            Quoted(data() / "progress.db.broken-1") +
                            " but could not create a fresh store (database or disk is full); progress is kept in "
                            "memory until it can be saved, which is tried again with every write\n" +
                            unsaved + " before closing it (database or disk is full): \"Cash\"; saving is tried "
                            "again until the game ends\n" +
                            unsaved + " before the game ended (database or disk is full): \"Cash\"; it is lost\n",
             "stderr: " + run.err);
    f.Expect(ReadFile(data() / "progress.db.broken-1") == broken, "the kept file is not the broken one");
    return f.text();
  });
}

// A launch on a full disk still reads the progress; its writes stay in memory.
TEST_F(FullDisk, AGoodStoreIsReadOnAFullDiskAndLeftWhole) {
  fs::path write = script("write.play", "set Cash 5\n");
  // The first line proves the read from disk, the last that the new value holds in memory although
  // it cannot be saved.
  fs::path play = script("play.play", "expect key Cash == 5\nset Cash 9\nexpect key Cash == 9\n");
  fs::path read = script("read.play", "expect key Cash == 5\n");
  Run([&] {
    Findings f;
    f.Expect(Play(data(), write).status == 0, "could not write the store");
    Fill(disk());
    Outcome run = Play(data(), play);
    f.Expect(run.status == 0, "status " + std::to_string(run.status) + ": " + run.err);
    // The write that never found room is counted at the store's close and again, lost, at the exit.
    const std::string unsaved = "progress store: could not save 1 value to " + Quoted(data() / "progress.db");
    // One failed write is reported three times, in this order: when it fails, when the store
    // closes, and when the game ends.
    f.Expect(run.err == "progress store: could not save \"Cash\" to " + Quoted(data() / "progress.db") +
                            " (database or disk is full); the value is kept in memory for this run and saving is "
                            "tried again with every later write\n" +
                            unsaved + " before closing it (database or disk is full): \"Cash\"; saving is tried "
                            "again until the game ends\n" +
                            unsaved + " before the game ended (database or disk is full): \"Cash\"; it is lost\n",
             "stderr: " + run.err);
    Free(disk());
    // Expects 5, not 9: the unsaved write is gone, as reported, and the value saved before it is
    // intact.
    Outcome reread = Play(data(), read);
    f.Expect(reread.status == 0, "the store did not come through the full disk whole: " + reread.err);
    return f.text();
  });
}

}  // namespace
