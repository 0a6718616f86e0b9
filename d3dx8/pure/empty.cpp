// Keeps the pure library non-empty while it grows.
