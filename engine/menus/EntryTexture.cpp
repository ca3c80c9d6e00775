/*
 * Builds an entry's picture name by adding the suffix of its form; Plain shares the final return.
 */
#include "engine/menus/EntryTexture.h"

std::string EntryTexture(const std::string& stem, EntryForm form) {
    switch (form) {
    case EntryForm::Highlighted:
        return stem + "_hv.png";
    case EntryForm::Entered:
        return stem + "_sl.png";
    case EntryForm::Plain:
        break;
    }
    return stem + "_un.png";
}
