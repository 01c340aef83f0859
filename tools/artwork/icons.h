#pragma once
// The title picture and the small icons the main window shows next to its controls.

#include <QImage>

namespace torvik::artwork {

// 300 x 32: the game's name in gold letters, transparent around them.
QImage titlePicture();

// 16 x 16 gold coin, next to the upkeep figures.
QImage upkeepIcon();
// 16 x 16 crossed swords ("Атака").
QImage attackIcon();
// 32 x 32 shield ("Специализация Защитник").
QImage specialisationIcon();
// 32 x 32 wall with a green plus ("Добавить защитное сооружение").
QImage addBuildingIcon();
// 16 x 16 circular arrow, the army reset button.
QImage resetIcon();

} // namespace torvik::artwork
