#pragma once

// The shared catalogue's tables (stages, areas, classes and their star
// rewards, energy costs, loading screens, default sets, public constants)
// take over their entries of the table registry. Run once at install, before
// the first table load; running it again changes nothing.
struct CatalogueTables {
  static void Register();
};
