// Keeps the target non-empty before the folder has sources.
