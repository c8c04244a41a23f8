// Keeps the target non-empty before the engine has sources.
