// On the setup screen: a phone that joins becomes a player row (name, colour, then its selfie),
// a row taken away lets its phone go, a row renamed keeps it, a phone may take a saved match's
// player's seat for Continue, and the phones are told the screen waits for the match.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

class GameSettings;
class Phones;

class PhoneSetupSeats final : public Component {
  public:
    Ref<GameSettings> settings;

    // The rows' names in list order, as the name checks see them.
    static std::vector<std::string> RowNames();

  private:
    void Update() override;
    void Seat(Phones& phones);
    // The saved match's players while Continue is on: their phones take their seats again.
    const std::vector<std::string>& SavedPlayers();
    void TakeActions(Phones& phones);
    GameObject* RowOf(const std::string& player) const;
    // A row that went lets its phone go; a row renamed on the screen takes its phone along.
    void ForgetLostRows(Phones& phones);

    struct PhoneRow {
        std::string player;
        Ref<GameObject> row;
    };
    std::vector<PhoneRow> rows;
    bool savedRead = false;
    std::vector<std::string> savedNames;
};
