#pragma once
// The frame, step by step. Every runtime and every test advances the game with
// World::StepFrame, which runs steps 2 to 8 in this order:
//
//  1. Platform events (runtime): input, and the application going to the
//     background or coming back (World::SetApplicationPaused).
//  2. Main-thread queue: callbacks that other threads (the ad networks) posted.
//  3. Start of every component that became active and enabled since the last
//     frame (in the order they became so).
//  4. Fixed steps: while the fixed clock is behind the scaled clock, advance it
//     by 0.02 s and run FixedUpdate, one physics step, then the trigger and
//     contact events of that step (enter, stay on every step while touching,
//     exit). Fixed steps follow scaled time, so physics slows with the time scale.
//     At most Time::kMaxFixedStepsPerFrame run in one frame; a frame further
//     behind lets the rest go (physics slows for a moment, the game answers).
//  5. Update.
//  6. Timed sequences whose wait is over, then scheduled calls that are due.
//  7. LateUpdate (the follow camera).
//  8. Scene load requested during the frame: the old scene's objects get
//     OnDisable and OnDestroy; surviving objects stay; the new scene's active
//     objects get Awake then OnEnable, object by object in file order. Objects
//     destroyed during the frame are released.
//  9. Render (desktop) or transcript (headless), by the runtime.
//
// Where moving bodies are drawn. From the end of step 4 the fixed steps of the
// frame are over, so the share of a step that the scaled clock has run past
// the last one is known (Time::stepBlend), and with it where each moving body
// is drawn: blended between its placements before and after the last step
// (physics/DrawnPlacements.h). What draws (step 9), and what follows what is
// drawn (the follow camera and the guide arrow in step 7), take the blend
// then; everything else, scripts, rules and transcript, reads the placements
// that physics left, and one frame's steps all see the same ones. The blend
// is taken after the fixed steps rather than before them because only then is
// it the frame's own: one taken before would trail the picture by a step more.
//
// An object activated for the first time gets Awake then OnEnable on each of its
// components; every later activation only OnEnable. Start runs once, before
// the first Update. Within a step, components run in load order: surviving
// objects first, then the active scene in file order.
