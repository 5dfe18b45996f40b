// Replaced by the tracking page's build with the backend address and publishable key.
declare const __ACOMPANHAR_BACKEND__: import('./tracking-request').TrackingBackend;
