// This subsystem's screens and records come with their own issues; the library exists so
// that every program links the same set.
