// The in-memory backend: scripted keys and a virtual clock, so that a whole
// session runs in milliseconds and tests read back what it showed.
#include <cstdio>

#include "platform/terminal/Backend.h"
#include "platform/terminal/TickRate.h"

namespace term {
namespace {

constexpr std::uint64_t kMicrosPerTick = static_cast<std::uint64_t>(1e6 / kPcTicksPerSecond + 0.5);
// A program that keeps asking for keys long after its script ended is stuck.
constexpr int kMaxKeysAfterScript = 1000;
const KeyPair kEsc{27, 1};

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(HeadlessOptions options, HeadlessRecord* record)
      : options_(std::move(options)), record_(record) {}

  void Present(const ScreenModel&) override {
    if (record_) ++record_->presents;
  }

  bool NextKey(KeyPair& key) override {
    if (next_ >= options_.keys.size()) {
      // With the script spent every key wait ends at once, as Esc would end it.
      if (++keysAfterScript_ > kMaxKeysAfterScript)
        throw NoMoreKeys("no terminal to read keys from; ended waiting for one");
      key = kEsc;
      return true;
    }
    const ScriptedKey& scripted = options_.keys[next_];
    if (Ticks() < lastKeyTick_ + scripted.delayTicks) {
      micros_ += kMicrosPerTick;  // a poll lets time pass, so timed events still come
      return false;
    }
    key = scripted.key;
    lastKeyTick_ = Ticks();
    ++next_;
    return true;
  }

  std::uint64_t Ticks() override {
    return static_cast<std::uint64_t>(static_cast<double>(micros_) * kPcTicksPerSecond / 1e6);
  }

  void Sleep(std::uint64_t microseconds) override { micros_ += microseconds; }

  TimeOfDay Now() override {
    const TimeOfDay& s = options_.start;
    std::uint64_t seconds = static_cast<std::uint64_t>(s.hour) * 3600 +
                            static_cast<std::uint64_t>(s.minute) * 60 +
                            static_cast<std::uint64_t>(s.second) + micros_ / 1000000;
    seconds %= 86400;
    return {static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
  }

  void Bell() override {
    if (record_) ++record_->bells;
  }

  void Suspend() override {
    if (record_) ++record_->suspends;
  }
  void Resume() override {}

  void WriteConsoleDevice(std::string_view bytes) override {
    if (record_) record_->consoleDevice.append(bytes);
  }

  void Finish(const ScreenModel& model) override {
    if (!options_.printFinalScreen) return;
    const std::string text = ScreenText(model);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
  }

 private:
  HeadlessOptions options_;
  HeadlessRecord* record_;
  std::uint64_t micros_ = 0;
  std::size_t next_ = 0;
  std::uint64_t lastKeyTick_ = 0;
  int keysAfterScript_ = 0;
};

}  // namespace

std::unique_ptr<Backend> MakeHeadlessBackend(HeadlessOptions options, HeadlessRecord* record) {
  return std::make_unique<HeadlessBackend>(std::move(options), record);
}

}  // namespace term
