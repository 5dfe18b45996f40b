export type ConnectionState = 'checking' | 'offline' | 'available' | 'connected' | 'sem-rede';
