#include <iostream>
#include <memory>
#include <span>

#include "app/command_line.h"
#include "app/file_places.h"
#include "app/main_window.h"
#include "app/replay_check.h"
#include "data/replay_file.h"
#include "platform/sdl_platform.h"

int main(int argc, char** argv) {
  const CommandLine line = ParseCommandLine(std::span<const char* const>(argv + 1, argc - 1));
  switch (line.action) {
    case LaunchAction::Help: std::cout << HelpText(); return 0;
    case LaunchAction::Version: std::cout << VersionText(); return 0;
    case LaunchAction::Misuse: std::cerr << "blotrix: " << line.error << "\n" << UsageText(); return MisuseExitCode;
    case LaunchAction::Verify: {
      // No window and no sound: the check runs anywhere, a server included.
      const auto folder = FindGameFolder(ProgramFolder(argv[0]), line.options.dataFolder);
      if (!folder) {
        std::cerr << "blotrix: the game's data cannot be found\n";
        return 1;
      }
      return VerifyReplay(line.options.replayFile, *folder, std::cout, std::cerr);
    }
    case LaunchAction::Play: break;
  }
  std::optional<Replay> watched;
  if (!line.options.watchFile.empty()) {
    ReplayReading reading = ReadReplayFile(line.options.watchFile);
    if (!reading.ok) {
      std::cerr << "blotrix: " << (reading.found ? "damaged: " : "cannot read " + line.options.watchFile + ": ")
                << reading.error << "\n";
      return 1;
    }
    watched = std::move(reading.replay);
  }
  const FilePlaces places = DecideFilePlaces(line.options, ProgramFolder(argv[0]), UserFolders::FromEnvironment());
  // The window goes before the machine it lives on, and both before the program's
  // static objects: nothing of them is left to run after the display has gone.
  platform::SdlPlatform machine;
  MainWindow window(machine);
  window.requestedDisplay = {line.options.scale, line.options.fullscreen};
  window.watchOnly = std::move(watched);
  return RunBlotrix(window, places);
}
