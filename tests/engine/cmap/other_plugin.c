/* Has the entry point but not the "cmap_" name: the engine never loads it. */
#include <stdlib.h>
void* loadFonts(int* count)
{
    abort();
    (void)count;
    return 0;
}
