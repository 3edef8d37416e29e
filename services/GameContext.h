// What a scene hands to every object it builds, in place of app-wide handles: the app's dialogs
// and options, the dictionary, the sounds and music, and the run's source of chance. The board
// scene's match context (match/) adds the match to it.
#pragma once

class AudioManager;
class Lang;
class Overseer;
class RandomSource;
class SoundEffects;

struct GameContext {
    // The dialogs (every message, popup and question), the options and the save writer.
    Overseer* overseer = nullptr;
    Lang* lang = nullptr;
    AudioManager* audio = nullptr;
    SoundEffects* sounds = nullptr;
    RandomSource* random = nullptr;
};
