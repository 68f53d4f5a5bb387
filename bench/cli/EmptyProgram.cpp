// The floor under quillet-print's start: a program that does nothing, linked
// with the same libraries, which the dynamic loader loads and relocates just
// the same. quillet-print --help is measured against it
// (tools/measure-figures).
int main() { return 0; }
