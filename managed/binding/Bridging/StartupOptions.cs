using System;
using System.Runtime.InteropServices;

namespace Kestavo.Bridging {
	// The bridge's start-up options record, read by its native layout:
	// int32 size; uint32 flags; RegistrationMap* map; int32 objc mode; int32 managed mode; uint8 dynamic.
	public sealed class StartupOptions {
		public const uint PartialRegistrationFlag = 1;

		public int Size { get; private set; }
		public uint Flags { get; private set; }
		public IntPtr RegistrationMap { get; private set; }
		public int MarshalObjectiveCExceptionMode { get; private set; }
		public int MarshalManagedExceptionMode { get; private set; }
		public bool SupportsDynamicRegistration { get; private set; }

		public static StartupOptions Read (IntPtr record)
		{
			if (record == IntPtr.Zero)
				throw new ArgumentNullException (nameof (record));
			return new StartupOptions {
				Size = Marshal.ReadInt32 (record, 0),
				Flags = (uint) Marshal.ReadInt32 (record, 4),
				RegistrationMap = Marshal.ReadIntPtr (record, 8),
				MarshalObjectiveCExceptionMode = Marshal.ReadInt32 (record, 16),
				MarshalManagedExceptionMode = Marshal.ReadInt32 (record, 20),
				SupportsDynamicRegistration = Marshal.ReadByte (record, 24) != 0,
			};
		}
	}
}
