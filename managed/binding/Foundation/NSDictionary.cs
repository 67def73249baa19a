using System;

using Kestavo.Bridging;

namespace Foundation {
	[NativeClass ("NSDictionary")]
	public class NSDictionary : NSObject {
		static readonly IntPtr objectForKey = Libobjc.sel_registerName ("objectForKey:");
		static readonly IntPtr count = Libobjc.sel_registerName ("count");
		static readonly IntPtr description = Libobjc.sel_registerName ("description");

		protected internal NSDictionary (IntPtr handle)
			: base (handle)
		{
		}

		public ulong Count => Messaging.UIntPtr_objc_msgSend (Handle, count).ToUInt64 ();

		public NSObject ObjectForKey (string key)
		{
			return Runtime.GetNSObject<NSObject> (ObjectHandleForKey (key));
		}

		// The value's text: the string itself, or the description of any other object; null when absent.
		public string StringForKey (string key)
		{
			IntPtr value = ObjectHandleForKey (key);
			if (value == IntPtr.Zero)
				return null;
			if (Runtime.IsKindOfClass (value, Libobjc.objc_getClass ("NSString")))
				return NSString.FromHandle (value);
			return NSString.FromHandle (Messaging.IntPtr_objc_msgSend (value, description));
		}

		IntPtr ObjectHandleForKey (string key)
		{
			if (key == null)
				throw new ArgumentNullException (nameof (key));
			IntPtr nativeKey = NSString.CreateNative (key);
			try {
				return Messaging.IntPtr_objc_msgSend_IntPtr (Handle, objectForKey, nativeKey);
			} finally {
				NSString.ReleaseNative (nativeKey);
			}
		}
	}
}
