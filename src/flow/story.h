// Story mode: the start of every game, the four levels and their waves, the
// budget that buys each wave's cells, the guardians, weapon awards, lives, the
// victory and the restart of a level after a game over.
#pragma once

// "Start Game": a new game with the chosen ship, story or survival as
// survivalMode says; the menus close and the screen fades in from white.
void startGame();
// Moves the story on by one wave, to the next level, or to the victory
// picture once the final cell is dead and its music has faded.
void advanceStory();
// "Restart Level" of the game-over box: the current level from its first
// wave, with 3 lives; weapons awarded so far stay awarded.
void restartLevel();
// The organ map the next level to begin will be built from (the first
// level's outside a game), or null after the last.
const char* nextStoryMap();

// Stage number of the current wave: level 1 runs stages 1 to 4, level 2
// stages 5 to 8, level 3 stages 9 to 12.
int storyStage();
// Points the current wave's cells are bought with: at least 60, growing by
// 40 per stage and scaled by the difficulty.
int waveBudget();
// A random group size for a type whose typical group is groupSize: about
// four fifths of it plus a random whole number below two fifths, at least 1.
int drawGroupSize(int groupSize);
// The victory picture's fireworks: one burst of sparks in a random light
// colour somewhere in the view.
void fireworkBurst();

// The tick the story game under way began (-1 for none), kept aside and put
// back around a recording watched inside the session.
int storyStartOfGame();
void setStoryStartOfGame(int tick);
