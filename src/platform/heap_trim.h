#pragma once

// Hands the pages of freed heap memory back to the system. The allocator keeps what a busy
// stretch freed (start-up scans fonts and parses style sheets) for later allocations; a till
// then stands idle for hours holding it.
void returnFreedHeap();
