// Replaced by the build with the settings read from its environment.
declare const __GASTROVIA_SETTINGS__: import('./settings').BuildSettings;
