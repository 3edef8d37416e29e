// Planted: each way around the file layer, and what is allowed.
#include <fstream>
void Planted()
{
    std::ifstream in("board.xml");
    FILE* f = fopen("dictionary.xml", "rb");
    for (auto& e : std::filesystem::directory_iterator("boards")) {}
    // std::ifstream in a comment reads nothing
    std::ofstream out("shot.png"); // writing is not reading
    TTF_Font* font = TTF_OpenFont("DejaVuSans.ttf", 16);
}
