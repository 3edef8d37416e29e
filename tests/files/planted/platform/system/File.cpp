// The file layer itself may open files.
void Read() { FILE* f = fopen("x", "rb"); }
