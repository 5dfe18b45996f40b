#!/usr/bin/perl
# A printer on a serial cable, played by a pseudo-terminal: prints the device
# path the host should open, then the hex of every byte that arrives, once
# nothing more came for a second (or after 20 s). Uses only perl-base, which
# every Debian system has.
use strict;
use warnings;

use constant { TIOCGPTN => 0x80045430, TIOCSPTLCK => 0x40045431 };

open(my $controller, '+<', '/dev/ptmx') or die "cannot open /dev/ptmx: $!\n";
my $number = pack('i', 0);
ioctl($controller, TIOCGPTN, $number) or die "TIOCGPTN: $!\n";
my $unlock = pack('i', 0);
ioctl($controller, TIOCSPTLCK, $unlock) or die "TIOCSPTLCK: $!\n";
# Keep the device end open ourselves, so the pseudo-terminal lives until we read it all.
my $path = '/dev/pts/' . unpack('i', $number);
open(my $device, '+<', $path) or die "cannot open $path: $!\n";
$| = 1;
print "$path\n";

my ($bytes, $started, $bits) = ('', time, '');
vec($bits, fileno($controller), 1) = 1;
while (time - $started < 20) {
  my $ready = select(my $out = $bits, undef, undef, length($bytes) ? 1 : 20);
  last if $ready <= 0;
  my $got = sysread($controller, my $chunk, 65536);
  last if !$got;
  $bytes .= $chunk;
}
print unpack('H*', $bytes), "\n";
