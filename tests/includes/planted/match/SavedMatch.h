// clang-format off
#pragma once
class SavedMatch {
  public:
    static void Save();
};
