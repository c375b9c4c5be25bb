// The notice for what the program does not do yet.
#include "app/PendingFeatures.h"

#include "app/Notices.h"

void PendingFeatures::NotImplemented()
{
    ::NotImplemented(m_Dialog);
}
