#pragma once
// Who the engine runs for: the names the platform layer shows and looks up (the window title,
// the audio client name, the HTTP user agent, the data folder, the environment variables, the
// usage line). The program hands its identity over first thing in main, before anything
// configures itself; the engine's own defaults are neutral and read no environment variable.
#include <string>

namespace engine {

struct AppIdentity {
  // Shown to people: the window title, the audio client, the user agent's product token and
  // the product name when the config file gives none.
  std::string name = "Game";
  // The package name when the config file gives none.
  std::string identifier = "com.example.game";
  // The command, as the usage line names it.
  std::string program = "game";
  // The data folder's name under $XDG_DATA_HOME or ~/.local/share.
  std::string dataFolder = "game";
  // An environment variable naming the data folder outright ("" reads none).
  std::string dataFolderVariable;
  // An environment variable naming the main asset folder ("" reads none).
  std::string assetsVariable;

  // The current identity (the neutral one above until Set).
  static const AppIdentity& Get();
  static void Set(AppIdentity identity);
};

}  // namespace engine
