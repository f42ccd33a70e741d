// tavrik-cli: the headless command line.
int main() { return 0; }
