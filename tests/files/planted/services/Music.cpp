// Loads a music file straight through SDL_mixer, by a relative path.
void Planted() { Mix_Music* m = Mix_LoadMUS("theme.ogg"); }
