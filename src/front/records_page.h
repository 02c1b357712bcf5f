// The Records page (reached from Credits): the ten best survival games with
// their wave, time, rank title, ship, difficulty and date, and the best story
// time on each difficulty; and the "New record!" line the end-of-game
// pictures show when the game that ended made one.
#pragma once

void openRecordsPage();
// Over the survival result and the victory picture, while newRecordMade.
void drawNewRecordNote();
