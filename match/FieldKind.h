// What a field does when a token lands on it. The board file names it and the field keeps it:
// nothing is guessed from a label's text.
#pragma once

enum class FieldKind {
    Start,  // passes the turn
    Number, // passes the turn
    Task,   // shows its task; "Done" passes the turn
    MoveTo, // sends the token to a field
    Moving, // sends the token some fields forward or back
    Swap,   // the token trades places with the leader
    Rest,   // the player misses the next turn
};
