package android.content;

/** Stand-in for the platform's context: the toast only needs one to exist. */
public class Context {}
