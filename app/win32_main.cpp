// Win32 layer; being written.
