# What the chroot builds share (packaging/build-nocheck-chroot, packaging/build-in-chroot);
# sourced, with libdpkg-perl installed.

# The package names of a source package's Build-Depends with the given profiles, as dpkg reads
# them, debhelper-compat as the package that provides it.
#   build_depends DSC [PROFILE...]
build_depends() {
    perl -MDpkg::Control -MDpkg::Deps -e '
        my ($dsc, @profiles) = @ARGV;
        my $c = Dpkg::Control->new(type => CTRL_PKG_SRC);
        $c->load($dsc);
        my $deps = deps_parse($c->{"Build-Depends"}, build_dep => 1, reduce_arch => 1,
                              reduce_profiles => 1, build_profiles => \@profiles);
        deps_iterate($deps, sub { print $_[0]->{package}, "\n"; 1 });' "$@" |
        sed 's/^debhelper-compat$/debhelper/'
}

# The files of a source package: the .dsc and those it lists, one a line.
#   source_files DSC
source_files() {
    echo "$1"
    sed -n '/^Files:/,/^[^ ]/{s/^ [0-9a-f]* [0-9]* //p}' "$1" | sed "s|^|$(dirname "$1")/|"
}

# The chroot's apt checks the archive's signatures as always, but not how old its Release files
# are: a mirror or snapshot a little behind the clock serves a throwaway build as well.
chroot_apt_options=(--aptopt='Acquire::Check-Valid-Until "false"')
