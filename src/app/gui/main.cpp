// tavrik: the windowed program.
int main() { return 0; }
