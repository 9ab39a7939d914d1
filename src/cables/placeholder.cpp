// This subsystem's screens and records come with their own issues; the library already holds
// its place in the layers, between the automatic tests and the modes that use cables.
