package com.common.android.moregame;

/** The other-games class lacking getIconsPath: the native registration stops there. */
public class MoreGamesWithoutIconList extends MoreGamesBase {}
