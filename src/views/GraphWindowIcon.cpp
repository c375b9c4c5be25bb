// Graph window icons: pictures of the small image list in the channel's colour.
#include "views/GraphWindowIcon.h"

#include "platform/ColourScheme.h"
#include "platform/SmallImages.h"

QIcon GraphWindowIcon(int icon, uint32_t colour)
{
    return SmallImage(icon, FromWindowsColour(colour));
}
