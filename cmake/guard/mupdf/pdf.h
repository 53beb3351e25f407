// Placed first on the include path of the programs: they must reach the engine through its
// facade, never through MuPDF's own types.
#error "MuPDF headers are private to the engine"
