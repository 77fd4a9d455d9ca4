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
//  5. Update.
//  6. Timed sequences whose wait is over, then scheduled calls that are due.
//  7. LateUpdate (the follow camera).
//  8. Scene load requested during the frame: the old scene's objects get
//     OnDisable and OnDestroy; surviving objects stay; the new scene's active
//     objects get Awake then OnEnable, object by object in file order. Objects
//     destroyed during the frame are released.
//  9. Render (desktop) or transcript (headless), by the runtime.
//
// An object activated for the first time gets Awake then OnEnable on each of its
// components; every later activation only OnEnable. Start runs once, before
// the first Update. Within a step, components run in load order: surviving
// objects first, then the active scene in file order.
