using System;

namespace Kestavo.Layout {
	// A row that cannot be placed or a table that does not fit the assembly: the build must stop.
	sealed class LayoutException : Exception {
		public LayoutException (string message) : base (message)
		{
		}
	}
}
