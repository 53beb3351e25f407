/* Named like a plug-in but without the entry point: the engine skips it. */
int notTheEntryPoint(void) { return 0; }
