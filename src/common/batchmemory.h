#pragma once

// Memory for a short command that works through a whole project and ends:
// the heap is taken in one large piece, kept to the end instead of handed
// back and asked for again, and backed by huge pages where the system gives
// them on request. A fresh 4 KB page costs a fault of its own the first
// time it is touched, about a fifth of such a command on a virtual
// machine; a huge page takes 512 of them at once. Called first thing in
// main(), before anything large is allocated. Not for the editor, which
// runs for hours and should give memory back.
void useBatchMemory();
