// Keeps the fakes target non-empty before any fake exists.
