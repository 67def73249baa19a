using System;

namespace Kestavo.Layout {
	// A 32-bit metadata reference: bit 0 clear, bits 1-7 the assembly index, bits 8-31 the row.
	struct TokenReference {
		public readonly uint Value;

		public TokenReference (uint value)
		{
			if ((value & 1) != 0)
				throw new LayoutException (string.Format ("token reference 0x{0:x} has bit 0 set; only the short form is used", value));
			if ((value >> 8) == 0)
				throw new LayoutException (string.Format ("token reference 0x{0:x} names row 0", value));
			Value = value;
		}

		public int AssemblyIndex {
			get { return (int) ((Value >> 1) & 0x7f); }
		}

		public int Row {
			get { return (int) (Value >> 8); }
		}

		public override string ToString ()
		{
			return string.Format ("0x{0:x} (assembly {1}, row 0x{2:x})", Value, AssemblyIndex, Row);
		}
	}
}
