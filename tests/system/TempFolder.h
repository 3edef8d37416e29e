// A fresh folder under the system's temporary folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <random>
#include <string>

class TempFolder {
  public:
    TempFolder()
    {
        std::random_device rd;
        folder = std::filesystem::temp_directory_path() /
                 ("ombrelune-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(folder);
    }
    ~TempFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string operator/(const std::string& name) const { return (folder / name).string(); }
    const std::filesystem::path& path() const { return folder; }

  private:
    std::filesystem::path folder;
};
