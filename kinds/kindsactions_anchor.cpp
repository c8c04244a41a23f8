// Keeps the target non-empty before any kind family exists.
