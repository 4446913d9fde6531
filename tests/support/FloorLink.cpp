// An empty program, linked with the whole of one floor of the model and only the floors below it:
// a call from the floor to one above has nothing to link to, and the link fails.
int main() { return 0; }
