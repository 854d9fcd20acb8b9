// The save-file reader and writer go here.
