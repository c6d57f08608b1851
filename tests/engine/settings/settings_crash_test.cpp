// A writer process killed with SIGKILL loses no write that it had finished.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/settings_store.h"
#include "tests/engine/settings/temp_dir.h"

namespace eng {
namespace {

// Bounds the loop, so a writer that is never killed ends by itself with status 0, which the test
// then reports as a failure.
constexpr int32_t kMaxWrites = 1000000;  // the writer is killed long before this

std::string KeyFor(int32_t i) {
  return "key." + std::to_string(i);
}

// The index alone determines key, type and value, so the parent can work out what to expect from a
// reported number. For example 3 stores the int 21, 4 the float 2.0 and 5 the string "value 5".
void WriteValue(SettingsStore& store, int32_t i) {
  switch (i % 3) {
    case 0:
      store.SetInt(KeyFor(i), i * 7);
      break;
    case 1:
      store.SetFloat(KeyFor(i), static_cast<float>(i) * 0.5f);
      break;
    default:
      store.SetString(KeyFor(i), "value " + std::to_string(i));
      break;
  }
}

void ExpectValue(const SettingsStore& store, int32_t i) {
  // Must mirror WriteValue. The defaults of -1 can never equal an expected number, so a lost key
  // shows up.
  switch (i % 3) {
    case 0:
      EXPECT_EQ(store.GetInt(KeyFor(i), -1), i * 7) << i;
      break;
    case 1:
      EXPECT_EQ(store.GetFloat(KeyFor(i), -1.0f), static_cast<float>(i) * 0.5f) << i;
      break;
    default:
      EXPECT_EQ(store.GetString(KeyFor(i)), "value " + std::to_string(i)) << i;
      break;
  }
}

// Child: reports the index of each write once the store has returned from it.
[[noreturn]] void RunWriter(const std::string& path, int report_fd) {
  std::string error;
  auto store = SqliteSettingsStore::Open(path, &error);
  // _exit leaves without running the exit handlers and buffers inherited from the parent's test
  // program. The distinct codes show up in the parent's status message.
  if (!store) _exit(2);
  for (int32_t i = 0; i < kMaxWrites; ++i) {
    WriteValue(*store, i);
    if (write(report_fd, &i, sizeof(i)) != sizeof(i)) _exit(3);
  }
  _exit(0);
}

// Reads whole indexes from the pipe until `count` have arrived (0: until end of file).
void ReadReports(int fd, size_t count, std::vector<int32_t>* reported) {
  int32_t index = 0;
  size_t filled = 0;
  while (count == 0 || reported->size() < count) {
    const ssize_t got = read(fd, reinterpret_cast<char*>(&index) + filled, sizeof(index) - filled);
    // End of file and a failed read both stop here; the caller checks how many indexes arrived.
    if (got <= 0) return;
    filled += static_cast<size_t>(got);
    if (filled == sizeof(index)) {
      reported->push_back(index);
      filled = 0;
    }
  }
}

TEST(SettingsCrashTest, KeepsEveryReportedWriteAfterSigkill) {
  testing::TempDir dir;
  ASSERT_TRUE(dir.ok());
  for (const size_t kill_after : {size_t{1}, size_t{300}}) {
    SCOPED_TRACE("killed after " + std::to_string(kill_after) + " reports");
    // A separate file per round, or the second would find keys left by the first.
    const std::string path = dir.File("crash" + std::to_string(kill_after) + ".db");
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunWriter(path, fds[1]);
    }
    // The parent must drop its copy of the write end, otherwise the last read would never see end
    // of file.
    close(fds[1]);

    std::vector<int32_t> reported;
    ReadReports(fds[0], kill_after, &reported);
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ReadReports(fds[0], 0, &reported);  // what the child wrote before it died
    close(fds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited early with status " << status;
    ASSERT_GE(reported.size(), kill_after);

    std::string error;
    auto store = SqliteSettingsStore::Open(path, &error);
    ASSERT_TRUE(store) << error;
    for (size_t n = 0; n < reported.size(); ++n) {
      // Reports must run 0, 1, 2 without gaps, so each finished write is checked.
      ASSERT_EQ(reported[n], static_cast<int32_t>(n));
      ExpectValue(*store, reported[n]);
    }
  }
}

}  // namespace
}  // namespace eng
