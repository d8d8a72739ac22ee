/*
 * Bundles the table of each resource kind into the single set that the framework layer receives.
 */
#include "res/resources.h"

const AfxResourceSet& QuarvelResources() {
    // A function-local static, built on the first call and shared after that; the tables go in the
    // order of AfxResourceSet's members.
    static const AfxResourceSet set{
        QuarvelStrings(),      QuarvelDialogs(),      QuarvelDialogInits(), QuarvelMenus(),
        QuarvelAccelerators(), QuarvelToolbars(),     QuarvelBitmaps(),     QuarvelIcons(),
        QuarvelVersion(),      QuarvelControlNames(),
    };
    return set;
}
