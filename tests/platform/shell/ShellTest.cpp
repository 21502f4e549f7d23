// The command interpreter: the suite's programs, COPY, ERASE, the archiver and the
// interactive shell, with no word ever reaching a host shell.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "platform/shell/shell.h"
#include "tests/support/TempDrive.h"

namespace {

using Lines = std::vector<std::string>;

// Runs command lines against a temporary tree with two drives, starting in d/work. A test judges a
// command by its CommandResult, the lines sent to output_, the calls noted in screen_ and the
// files left on the host. The callbacks in context_ fill both lists, which keep growing until a
// test clears them.
class ShellTest : public zek_test::TwoDriveTest {
 protected:
  void SetUp() override {
    WorkInD();
    // The callback receives only a view, so the text is copied into output_. The lambdas capture
    // this, so context_ must not be used after the fixture is gone.
    context_.output = [this](std::string_view line) { output_.emplace_back(line); };
    context_.suspendScreen = [this] { screen_.push_back("suspend"); };
    context_.resumeScreen = [this] { screen_.push_back("resume"); };
  }

  shell::CommandResult Run(std::string_view line) { return shell::RunCommandLine(line, context_); }

  // Installs the argument recorder as one of the suite's programs.
  void InstallProgram(const std::string& dir, const std::string& name) {
    tree_.MakeDir(dir);
    // The recorder is copied under the program's name, so running that program leaves a record of
    // how it was called. copy_file throws if the target exists, so a name can be installed once
    // per folder.
    std::filesystem::copy_file(ZEK_RECORD_ARGS, tree_.Host(dir + "/" + name));
    setenv("ZEK_RECORD", tree_.Host("record").c_str(), 1);
  }

  // The first line is the working directory, the second argv[0], and the arguments follow. The
  // recorder overwrites its file, so only the latest run is seen.
  Lines Recorded() const {
    Lines lines;
    std::istringstream in(tree_.Read("record"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  // Starts without a program directory; tests that run suite programs set programDir themselves.
  shell::ShellContext context_;
  Lines output_;
  Lines screen_;
};

TEST_F(ShellTest, SuiteProgramsRunFromTheProgramDirectoryWithTheirWords) {
  // The blank, ";" and "$(x)" would be taken apart by a host shell, so the program is found only
  // if its path is passed on whole.
  const std::string progDir = "c/prog dir;$(x)";
  InstallProgram(progDir, "zekcheck");
  context_.programDir = tree_.Host(progDir);
  // The recorder reports getcwd, which has links resolved, so the expected path must be resolved
  // as well.
  std::string workDir = std::filesystem::canonical(tree_.Host("d/work")).string();
  // Words are split at blanks and tabs alone, and runs of them count once. Quotes, redirections
  // and substitutions have no meaning, so "$(touch pwned)" arrives as the two words "$(touch" and
  // "pwned)".
  struct Case {
    std::string line;
    Lines args;
  } cases[] = {
      {"zekcheck.exe print", {"print"}},
      {"ZEKCHECK.EXE", {}},
      {"zekcheck", {}},
      {"zekcheck.exe  a;b\t$(touch pwned) `touch pwned` >out |x",
       {"a;b", "$(touch", "pwned)", "`touch", "pwned`", ">out", "|x"}},
  };
  for (const Case& c : cases) {
    screen_.clear();
    shell::CommandResult result = Run(c.line);
    EXPECT_TRUE(result.Succeeded()) << c.line << ": " << result.message;
    // argv[0] is the lower-case name without its extension, however the command was typed.
    Lines expected{workDir, "zekcheck"};
    expected.insert(expected.end(), c.args.begin(), c.args.end());
    EXPECT_EQ(Recorded(), expected) << c.line;
    EXPECT_EQ(screen_, (Lines{"suspend", "resume"})) << c.line;
  }
  // An empty folder shows that neither "pwned" nor "out" was created, so no word was acted on.
  EXPECT_EQ(tree_.Names("d/work"), std::set<std::string>{});
}

TEST_F(ShellTest, ProgramDirectoryMayBeGivenInDosFormAndExitStatusComesBack) {
  InstallProgram("c/zek", "zekvsave");
  context_.programDir = "C:\\ZEK\\";
  setenv("ZEK_RECORD_STATUS", "3", 1);
  shell::CommandResult result = Run("ZekVsave.Exe x");
  // Cleared before the checks, so recorders started later exit with 0 again.
  unsetenv("ZEK_RECORD_STATUS");
  // A program that ran and failed still counts as started; its status 3 is passed back unchanged.
  EXPECT_TRUE(result.started);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(Recorded().back(), "x");
}

TEST_F(ShellTest, CommandsThatCannotRunAreReported) {
  tree_.MakeDir("c/empty");
  tree_.Write("d/work/keep.txt", "k");
  context_.programDir = tree_.Host("c/empty");
  // "zekrep.exe" is a known program missing from the empty folder, so it "Cannot run". The other
  // lines name no known command, whether they are host programs, paths or a wrong extension, and
  // are turned away by name.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"zekrep.exe BIG", "Cannot run"},
      {"format c:", "Bad command or file name"},
      {"rm -rf keep.txt", "Bad command or file name"},
      {"/bin/sh -c 'rm keep.txt'", "Bad command or file name"},
      {"zekcheck.com", "Bad command or file name"},
      {"..\\zekcheck.exe", "Bad command or file name"},
  };
  for (const Case& c : cases) {
    output_.clear();
    shell::CommandResult result = Run(c.line);
    EXPECT_FALSE(result.started) << c.line;
    EXPECT_NE(result.exitStatus, 0) << c.line;
    // Position 0 means the message begins with the expected text, and more may follow.
    EXPECT_EQ(result.message.find(c.message), 0u) << c.line << ": " << result.message;
    // The message is also shown to the user, once and with nothing around it.
    EXPECT_EQ(output_, Lines{result.message}) << c.line;
  }
  EXPECT_EQ(tree_.Read("d/work/keep.txt"), "k");
}

TEST_F(ShellTest, EraseDeletesExactlyTheMatchingFiles) {
  // The folder's name fits "(*.*" too, so it shows that ERASE passes over directories.
  tree_.MakeDir("d/work/zekdat/(dir)");
  for (const char* name :
       {"(05)0.txt", "(05)0.rec", "(12)3.NUM", "(x", "zekbbs.dat", "a(b.txt", "readme"}) {
    tree_.Write(std::string("d/work/zekdat/") + name, name);
  }
  dosfs::ChangeDir("ZEKDAT");
  EXPECT_TRUE(Run("erase (*.*").Succeeded());
  EXPECT_EQ(tree_.Names("d/work/zekdat"),
            (std::set<std::string>{"(dir)", "zekbbs.dat", "a(b.txt", "readme"}));

  // Only "(dir)" still matches, and as directories do not count, the command reports that it found
  // no file.
  shell::CommandResult again = Run("erase (*.*");
  EXPECT_FALSE(again.Succeeded());
  EXPECT_EQ(again.message, "File not found");

  EXPECT_TRUE(Run("DEL D:\\WORK\\ZEKDAT\\*.dat").Succeeded());
  EXPECT_EQ(tree_.Names("d/work/zekdat"), (std::set<std::string>{"(dir)", "a(b.txt", "readme"}));
  EXPECT_EQ(Run("del $(touch x)").message, "File not found");
  EXPECT_EQ(Run("erase").message, "Required parameter missing");
}

// Deleting a file listed under an alias renumbers its neighbours' aliases, and a name
// that differed only in case takes over the plain name: every match must go all the same.
TEST_F(ShellTest, EraseDeletesEveryMatchWhileAliasesShift) {
  // Worked through: (1234)101.txt is (1234)~1.TXT and (1234)102.txt is (1234)~2.TXT. Once the
  // first is gone the second becomes ~1, so a name noted before that deletion no longer leads to
  // its file.
  for (const char* name :
       {"(1234)101.txt", "(1234)102.txt", "(1234)103.rec", "(05)0.TXT", "(05)0.txt", "keep.txt"})
    tree_.Write(std::string("d/work/") + name, name);
  EXPECT_TRUE(Run("erase (*.*").Succeeded()) << (output_.empty() ? "" : output_.back());
  EXPECT_EQ(tree_.Names("d/work"), (std::set<std::string>{"keep.txt"}));
}

// The file layer takes "/" as a separator too: a command that split its names at "\"
// alone listed SUB's files but deleted or copied the current directory's namesakes.
TEST_F(ShellTest, SlashSeparatedNamesReachTheFilesNamed) {
  // Each file holds its own path, so the contents show which of two files with the same name was
  // used.
  for (const char* name : {"d/work/a.txt", "d/work/sub/a.txt", "d/work/sub/b.txt"})
    tree_.Write(name, name);
  EXPECT_TRUE(Run("copy sub/b.txt sub/c.txt").Succeeded());
  EXPECT_EQ(tree_.Read("d/work/sub/c.txt"), "d/work/sub/b.txt");
  EXPECT_FALSE(Run("copy sub/a.txt new/").Succeeded());  // no folder "new" to copy into
  // The refused copy must not leave a plain file called "new" either.
  EXPECT_FALSE(tree_.Names("d/work").contains("new"));
  EXPECT_TRUE(Run("erase sub/a.txt").Succeeded());
  // The a.txt in the current directory survives, and only the one in sub was erased.
  EXPECT_EQ(tree_.Names("d/work"), (std::set<std::string>{"a.txt", "sub"}));
  EXPECT_EQ(tree_.Names("d/work/sub"), (std::set<std::string>{"b.txt", "c.txt"}));
}

TEST_F(ShellTest, CopyCopiesIntoDirectoriesOntoNamesAndByPattern) {
  // A date long past, which a freshly written file would not carry, so equality below shows that
  // the copy took over the source's time.
  const dosfs::DateTime stamp{1994, 4, 5, 6, 7, 8};
  tree_.MakeDir("d/work/Zekdat");
  tree_.MakeDir("d/work/out");
  tree_.Write("d/work/zekview.pic", "picture");
  tree_.Write("d/work/a.txt", "aa");
  tree_.Write("d/work/b.txt", "bbb");
  dosfs::SetFileTime("D:\\WORK\\ZEKVIEW.PIC", stamp);

  // The target is an existing folder, so the file goes inside it under its own name, with the
  // host's lower case kept.
  EXPECT_TRUE(Run("Copy zekview.pic D:\\WORK\\Zekdat").Succeeded());
  EXPECT_EQ(tree_.Read("d/work/Zekdat/zekview.pic"), "picture");
  EXPECT_EQ(dosfs::GetFileTime("D:\\WORK\\ZEKDAT\\ZEKVIEW.PIC"), stamp);
  EXPECT_EQ(output_, Lines{"        1 file(s) copied"});

  // Several sources are accepted because "out" is a folder.
  EXPECT_TRUE(Run("copy *.txt out").Succeeded());
  EXPECT_EQ(tree_.Names("d/work/out"), (std::set<std::string>{"a.txt", "b.txt"}));
  EXPECT_TRUE(Run("copy a.txt c.txt").Succeeded());
  EXPECT_EQ(tree_.Read("d/work/c.txt"), "aa");
  // "?.txt" matches a, b and the c.txt made just above. With a pattern as target, the stem comes
  // from the upper-case DOS name and the extension as typed, giving "A.bak", while the plain
  // copies kept "a.txt".
  EXPECT_TRUE(Run("copy ?.txt out\\*.bak").Succeeded());
  EXPECT_EQ(tree_.Names("d/work/out"),
            (std::set<std::string>{"a.txt", "b.txt", "A.bak", "B.bak", "C.bak"}));
  EXPECT_EQ(tree_.Read("d/work/out/B.bak"), "bbb");
}

TEST_F(ShellTest, CopyRefusals) {
  tree_.Write("d/work/a.txt", "aa");
  tree_.Write("d/work/b.txt", "bbb");
  // Without a target the copy goes to the current directory, which is where a.txt already is.
  // "*.txt" finds two files and one.txt is no folder, so they would overwrite each other.
  struct Case {
    std::string line;
    std::string message;
  } cases[] = {
      {"copy a.txt", "File cannot be copied onto itself"},
      {"copy a.txt D:\\WORK\\A.TXT", "File cannot be copied onto itself"},
      {"copy *.txt one.txt", "Cannot copy several files onto one file"},
      {"copy missing.txt x.txt", "File not found - missing.txt"},
      {"copy", "Required parameter missing"},
      {"copy a b c", "Too many parameters"},
  };
  for (const Case& c : cases) {
    shell::CommandResult result = Run(c.line);
    // COPY is a known command, so a refusal counts as started with a nonzero status, unlike an
    // unknown command.
    EXPECT_TRUE(result.started) << c.line;
    EXPECT_NE(result.exitStatus, 0) << c.line;
    EXPECT_EQ(result.message, c.message) << c.line;
  }
  // The contents show that refusing a copy onto itself happens before the file is opened for
  // writing and emptied.
  EXPECT_EQ(tree_.Read("d/work/a.txt"), "aa");
  EXPECT_EQ(tree_.Names("d/work"), (std::set<std::string>{"a.txt", "b.txt"}));
}

// Runs a fixed host command line and returns its exit status and output.
std::pair<int, std::string> HostCommand(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  // If the command cannot be launched the status is -1, which no caller takes for success.
  if (pipe == nullptr) return {-1, {}};
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // pclose returns the wait status, which is not the plain exit code, so callers compare it with
  // zero only. The output is read to its end first, so the command is not left blocked on a full
  // pipe.
  return {pclose(pipe), text};
}

TEST_F(ShellTest, ArchiverWritesAZipOfTheMatchingFiles) {
  std::string conference;
  // Repeated text shrinks well, so its percentage cannot be 0, whereas the five bytes of the .rec
  // file have nothing to save.
  for (int i = 0; i < 200; ++i) conference += "From: Someone\r\nSubject: the same again\r\n";
  tree_.MakeDir("d/work/zekdat");
  tree_.Write("d/work/zekdat/(05)0.txt", conference);
  tree_.Write("d/work/zekdat/(05)0.rec", " 1 \r\n");
  tree_.Write("d/work/zekdat/(12)1.txt", conference + "more");
  tree_.Write("d/work/zekdat/zekbbs.dat", "not a conference");
  tree_.MakeDir("d/work/zekdat/(sub)");
  dosfs::ChangeDir("ZEKDAT");

  const std::string line = "PKZIP.exe -# -EX (ZEKCON).ZIP (*.*";
  ASSERT_TRUE(Run(line).Succeeded()) << (output_.empty() ? "" : output_.back());
  // One heading and three files: (05)0.rec, (05)0.txt and (12)1.txt. zekbbs.dat does not match and
  // "(sub)" is a folder.
  ASSERT_EQ(output_.size(), 4u);
  EXPECT_EQ(output_[0], "Creating archive (ZEKCON).ZIP");
  // Progress lines show upper-case DOS names, while the archive itself lists the host spelling.
  std::regex progress(R"(  Deflating: \((05|12)\)[01]\.(TXT|REC)  \((\d+)%\))");
  for (std::size_t i = 1; i < output_.size(); ++i) {
    EXPECT_TRUE(std::regex_match(output_[i], progress)) << output_[i];
  }
  EXPECT_EQ(output_[1], "  Deflating: (05)0.REC  (0%)");
  EXPECT_NE(output_[2], "  Deflating: (05)0.TXT  (0%)");

  // Run again: the archive matches "(*.*" itself but is never packed into itself.
  ASSERT_TRUE(Run(line).Succeeded());
  // output_ was not cleared, so the second run's lines start at index 4, after the four of the
  // first.
  EXPECT_EQ(output_[4], "Updating archive (ZEKCON).ZIP");

  // This path goes through a real host shell, where bare parentheses would be syntax, hence the
  // single quotes.
  std::string archive = "'" + tree_.Host("d/work/zekdat/(ZEKCON).ZIP") + "'";
  EXPECT_EQ(HostCommand("unzip -tq " + archive + " 2>&1").first, 0);
  auto [listed, names] = HostCommand("unzip -Z1 " + archive);
  EXPECT_EQ(listed, 0);
  // Exactly these three names show that the second run neither doubled a member nor added the
  // archive.
  EXPECT_EQ(names, "(05)0.rec\n(05)0.txt\n(12)1.txt\n");
  EXPECT_EQ(HostCommand("unzip -p " + archive + " '(12)1.txt'").second, conference + "more");
}

// Members are named by their file names alone: a second file of a name would have
// replaced the first in the archive, and the first was lost when the files were erased.
TEST_F(ShellTest, ArchiverRefusesTwoFilesOfOneName) {
  tree_.Write("d/work/a.txt", "here");
  tree_.Write("d/work/sub/a.txt", "below");
  // "*.*" finds one a.txt and "SUB\*.*" the other. The whole job is refused, and no X.ZIP remains,
  // not even one with the first file.
  shell::CommandResult result = Run("PKZIP X.ZIP *.* SUB\\*.*");
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.message, "Two files named A.TXT cannot share X.ZIP");
  EXPECT_EQ(tree_.Names("d/work"), (std::set<std::string>{"a.txt", "sub"}));
}

TEST_F(ShellTest, ArchiverWithNothingToPackFails) {
  shell::CommandResult result = Run("PKZIP.exe -# -EX (ZEKCON).ZIP (*.*");
  EXPECT_FALSE(result.Succeeded());
  EXPECT_EQ(result.message, "No files found to add to (ZEKCON).ZIP");
  // Failing must not leave an empty archive behind.
  EXPECT_TRUE(tree_.Names("d/work").empty());
}

// Feeds the interactive shell its input from a file instead of the terminal.
shell::CommandResult RunShellWithInput(const std::string& input, const std::string& inputFile,
                                       const shell::ShellContext& context) {
  // The temporary stream closes at the end of the statement, so the input is complete before the
  // file is opened below.
  std::ofstream(inputFile) << input;
  // Keeps the real standard input under another descriptor so that it can be put back. The shell
  // inherits descriptor 0, so it has to be replaced in this process for the length of the call.
  int saved = dup(STDIN_FILENO);
  int fd = open(inputFile.c_str(), O_RDONLY);
  dup2(fd, STDIN_FILENO);
  close(fd);
  // A line of blanks names no command and starts the interactive shell.
  shell::CommandResult result = shell::RunCommandLine("  ", context);
  dup2(saved, STDIN_FILENO);
  close(saved);
  return result;
}

TEST_F(ShellTest, InteractiveShellReturnsOnEXIT) {
  const char* userShell = std::getenv("SHELL");
  // Copied because setenv may make the pointer from getenv invalid, and a null pointer must not
  // reach std::string.
  std::string savedShell = userShell != nullptr ? userShell : "";
  std::ofstream(tree_.Host("userenv.sh")) << "touch from-user-env\n";
  // Interactive POSIX shells read the file named by ENV at start-up. The file it creates shows
  // that the user's own settings still apply.
  setenv("ENV", tree_.Host("userenv.sh").c_str(), 1);
  for (const char* shellPath : {"/bin/sh", "/bin/bash"}) {
    SCOPED_TRACE(shellPath);
    setenv("SHELL", shellPath, 1);
    screen_.clear();
    // The upper-case EXIT must end the shell, so "before" is created and "after" is not.
    shell::CommandResult result =
        RunShellWithInput("touch before\nEXIT\ntouch after\n", tree_.Host("input"), context_);
    EXPECT_TRUE(result.Succeeded()) << result.message;
    EXPECT_EQ(screen_, (Lines{"suspend", "resume"}));
    EXPECT_TRUE(std::filesystem::exists(tree_.Host("d/work/before")));
    EXPECT_FALSE(std::filesystem::exists(tree_.Host("d/work/after")));
    // Removed so that the second shell has to create it again and cannot pass on the first one's
    // file.
    std::filesystem::remove(tree_.Host("d/work/before"));
  }
  EXPECT_TRUE(std::filesystem::exists(tree_.Host("d/work/from-user-env")));
  unsetenv("ENV");
  setenv("SHELL", savedShell.c_str(), 1);
}

}  // namespace
